#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "BasicSysexProtocolClass.h"
#include "LinkTestSupport.h"
#include "MidiInterfaceClass.h"
#include "PedalMessages.h"
#include "PresetBaseClass.h"
#include "SimulatedPedal.h"

// The device link and the upload protocol under churn, for a bounded time:
// the simulated pedal answers, echoes or stays silent and devices send stray
// messages; ports appear and vanish; uploads start again and again while the
// message thread sends A/B toggles through the same output; the protocol and
// the link are destroyed and rebuilt. Afterwards every message the pedal
// received must be one whole message exactly as sent, the connection must
// have followed every message the link handled, each close during an upload
// must have come back well before its time-out, and every link's thread must
// have ended by itself. The worst times are printed; their goals are in
// scripts/bench.
namespace
{
    using Bytes = std::vector<std::uint8_t>;
    using Clock = std::chrono::steady_clock;

    constexpr std::uint8_t modelId = 103;
    constexpr int churnMs = 10000;         // the whole run, without its last round
    constexpr int roundMs = 350;           // churn per link before its checkpoint
    // Half the close's 5000 ms time-out: a wide margin for a loaded machine
    // (a close takes a few milliseconds), yet a Protocol Thread that sat out
    // the time-out waiting for the message-manager lock breaks it.
    constexpr double closeLimitMs = 2500.0;

    double msSince (Clock::time_point start)
    {
        return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
    }

    Bytes versionReply (std::uint8_t id, std::int32_t firmware, int length = PedalMessages::versionReplyLength,
                        std::uint8_t command = PedalMessages::versionReply)
    {
        const std::uint8_t number[4] { (std::uint8_t) firmware, (std::uint8_t) (firmware >> 8),
                                       (std::uint8_t) (firmware >> 16), (std::uint8_t) (firmware >> 24) };
        Bytes m (PedalMessages::header.begin(), PedalMessages::header.end());
        m.push_back (id);
        m.push_back (command);
        std::uint8_t packed[PedalMessages::firmwareGroupLength] {};
        PedalMessages::pack8x7 (packed, number, 4);
        m.insert (m.end(), packed, packed + PedalMessages::firmwareGroupLength);
        m.resize ((std::size_t) length - 1, 0);
        m.push_back (PedalMessages::sysexEnd);
        return m;
    }

    // What the link must make of each message it handles: whether it
    // connects, and with which firmware number.
    struct Expectation
    {
        bool passes;
        std::int32_t firmware;
    };

    Expectation expectationFor (const juce::MidiMessage& message)
    {
        const std::uint8_t ids[] { modelId };
        const auto* data = message.getRawData();
        const bool passes = PedalMessages::isVersionReply (data, message.getRawDataSize(), ids, 1);
        return { passes, passes ? PedalMessages::readFirmwareNumber (data) : PedalMessages::noFirmwareNumber };
    }

    // Counts, over the whole run, what happened and what went wrong.
    struct Tally
    {
        std::atomic<long> handled { 0 }, handledPassing { 0 }, wrongState { 0 };
        std::atomic<long> hotPlugs { 0 }, strays { 0 }, answerChanges { 0 };
        std::atomic<long> forcedStops { 0 };
    };

    // The link, checking its own state right after each message it handles.
    // The MIDI input thread is the only one that stores a firmware number,
    // and the Interface Thread only ever clears the connection flag, so
    // right after a message: a failing one leaves the link disconnected with
    // no number, a passing one leaves exactly the reply's number.
    struct CheckedLink : MidiInterfaceClass
    {
        CheckedLink (std::unique_ptr<MidiPortLayer> ports, Tally& t)
            : MidiInterfaceClass (true, true, std::move (ports)), tally (t) {}

        // A derived link stops the Interface Thread itself: the thread makes
        // virtual calls (Tx) that must not run while this object is being
        // taken apart. The thread closes the ports as it ends, so no
        // message reaches the override below afterwards either. A stop that
        // outlasts its 2000 ms ends the thread by force and returns false,
        // which is counted.
        ~CheckedLink() override
        {
            while (isThreadRunning())
                tally.forcedStops += stopThread (2000) ? 0 : 1;
        }

        void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override
        {
            MidiInterfaceClass::handleIncomingMidiMessage (source, message);
            const auto expected = expectationFor (message);
            const bool right = expected.passes ? getDeviceSwSvnNo() == expected.firmware
                                               : (! IsConnected() && getDeviceSwSvnNo() == PedalMessages::noFirmwareNumber);
            ++tally.handled;
            tally.handledPassing += expected.passes ? 1 : 0;
            tally.wrongState += right ? 0 : 1;
        }

        Tally& tally;
    };

    // The Voxcard of the build's row, cut into its messages.
    std::vector<Bytes> voxcardMessages (const PresetBaseClass& preset)
    {
        std::vector<Bytes> messages;
        const auto* p = preset.getCodePtr();
        const auto* end = p + preset.getSize();

        while (p < end)
        {
            const auto* f7 = std::find (p, end, PedalMessages::sysexEnd);
            const auto* next = f7 == end ? end : f7 + 1;
            messages.emplace_back (p, next);
            p = next;
        }

        return messages;
    }

    // Stray traffic from devices and the pedal's changing behaviour, on a
    // thread of its own, while a round runs.
    void churnPedal (SimulatedPedal& pedal, Tally& tally, std::atomic<bool>& stop, unsigned seed)
    {
        std::mt19937 random (seed);
        const std::vector<std::pair<int, int>> layouts { { 2, 2 }, { 3, 3 }, { 3, 2 }, { 0, 0 }, { 2, 3 } };

        while (! stop.load())
        {
            switch (random() % 4)
            {
                case 0:
                {
                    const auto layout = layouts[random() % layouts.size()];
                    pedal.setPorts (layout.first, layout.second);
                    ++tally.hotPlugs;
                    break;
                }
                case 1:
                {
                    const SimulatedPedal::Answer answers[] { SimulatedPedal::Answer::versionReply,
                                                             SimulatedPedal::Answer::echo,
                                                             SimulatedPedal::Answer::silent };
                    pedal.setAnswer (answers[random() % 3]);
                    pedal.setModel (modelId, (std::int32_t) (random() % 3000));
                    ++tally.answerChanges;
                    break;
                }
                default:
                {
                    // A reply of this or another model, a truncated one, a
                    // note, a clock tick: whatever a device may send.
                    const std::vector<Bytes> strays { versionReply (modelId, (std::int32_t) (random() % 3000)),
                                                      versionReply (104, 7),
                                                      versionReply (modelId, 9, PedalMessages::versionReplyMinimum - 1),
                                                      { 0x90, 0x40, 0x7f },
                                                      { 0xf8 } };
                    pedal.sendFromInput ((int) (random() % 3), strays[random() % strays.size()]);
                    ++tally.strays;
                    break;
                }
            }

            std::this_thread::sleep_for (std::chrono::microseconds (200 + random() % 2000));
        }
    }

    struct LinkStressTest : ::testing::Test
    {
        SimulatedPedal pedal;
        Tally tally;
        std::unique_ptr<PresetBaseClass> preset { createBuildPreset() };

        // Waits until the pedal has delivered nothing for a while: with the
        // pedal silent and no strays, the link then handles nothing more.
        bool settle()
        {
            auto last = pedal.deliveredCount();
            auto quietSince = Clock::now();

            return pumpUntil ([&]
            {
                const auto now = pedal.deliveredCount();
                if (now != last)
                {
                    last = now;
                    quietSince = Clock::now();
                }
                return msSince (quietSince) > 40.0;
            }, 2000);
        }
    };
}

TEST_F (LinkStressTest, ChurnLosesNothingAndHangsNowhere)
{
    const auto voxcard = voxcardMessages (*preset);
    ASSERT_FALSE (voxcard.empty());
    const auto request = PedalMessages::makeVersionRequest (modelId);
    const auto toggle = PedalMessages::makeAbToggle (modelId);
    const Bytes requestBytes (request.begin(), request.end());
    const Bytes toggleBytes (toggle.begin(), toggle.end());

    // The checkpoints' messages on a link that has just connected: the state
    // afterwards must be exactly what the message says.
    const std::vector<std::pair<Bytes, Expectation>> checks {
        { versionReply (modelId, 0x01020304),                                  { true, 0x01020304 } },
        { versionReply (modelId, 77, PedalMessages::versionReplyLength, 0x05),  { true, 77 } },
        { requestBytes,                                                        { false, -1 } },
        { versionReply (104, 5),                                               { false, -1 } },
        { versionReply (modelId, 5, PedalMessages::versionReplyMinimum - 1),   { false, -1 } },
        { { 0xb0, 0x07, 0x40 },                                                { false, -1 } },
    };

    long rounds = 0, uploadCalls = 0, toggles = 0, protocolRebuilds = 0, closes = 0;
    double worstClose = 0.0, worstLinkTeardown = 0.0;
    std::vector<std::string> failures;
    const auto start = Clock::now();

    while (msSince (start) < churnMs)
    {
        const unsigned seed = (unsigned) rounds;
        std::mt19937 random (seed * 7919u + 1u);

        pedal.setAnswerDelay (0);
        pedal.setAnswer (SimulatedPedal::Answer::versionReply);
        pedal.setPorts (2, 2);
        pedal.setPedalPorts (1, 1);
        pedal.setModel (modelId, 1000);

        auto link = std::make_unique<CheckedLink> (pedal.borrow(), tally);
        unsigned char ids[] { modelId, 0 };
        ASSERT_TRUE (link->findDeviceThread (ids));

        auto protocol = std::make_unique<BasicSysexProtocolClass> (link.get(), preset.get());
        std::atomic<bool> stopChurn { false };
        std::thread churn (churnPedal, std::ref (pedal), std::ref (tally), std::ref (stopChurn), seed);

        const auto roundStart = Clock::now();
        while (msSince (roundStart) < roundMs)
        {
            switch (random() % 5)
            {
                case 0: case 1:
                    protocol->Upload();
                    ++uploadCalls;
                    break;
                case 2:
                {
                    auto message = toggle;
                    link->Tx (message.data(), message.size());
                    ++toggles;
                    break;
                }
                case 3:
                    // Destroyed in whatever state it is in, sending or not.
                    protocol = std::make_unique<BasicSysexProtocolClass> (link.get(), preset.get());
                    ++protocolRebuilds;
                    break;
                default:
                    break;
            }

            pumpFor ((int) (random() % 4));
        }

        stopChurn = true;
        churn.join();

        // Checkpoint: one pedal on one port pair, a fresh firmware number.
        const std::int32_t roundFirmware = 5000 + (std::int32_t) rounds;
        pedal.setPorts (1, 1);
        pedal.setPedalPorts (0, 0);
        pedal.setModel (modelId, roundFirmware);
        pedal.setAnswer (SimulatedPedal::Answer::versionReply);
        ASSERT_TRUE (pumpUntil ([&] { return link->IsConnected() && link->getDeviceSwSvnNo() == roundFirmware; }, 3000))
            << "round " << rounds << ": the link did not find the pedal again";

        // The last upload of the round ends on its own first.
        ASSERT_TRUE (pumpUntil ([&] { return ! protocol->isThreadRunning(); }, 2000)) << "round " << rounds;

        // A close during an upload: the message thread holds the
        // message-manager lock, as a window's close handler does, while the
        // Protocol Thread wants it to announce its progress.
        {
            const auto before = pedal.receivedCount();
            const juce::MessageManagerLock heldByTheMessageThread;
            protocol->Upload();
            ++uploadCalls;
            EXPECT_TRUE (pedal.waitForReceived (before + 1, 2000));

            const auto closeStart = Clock::now();
            protocol->signalThreadShouldExit();
            const bool ended = protocol->waitForThreadToExit (5000);
            const double waited = msSince (closeStart);
            EXPECT_TRUE (ended);
            worstClose = std::max (worstClose, waited);
            ++closes;
        }

        pedal.setAnswer (SimulatedPedal::Answer::silent);
        ASSERT_TRUE (settle());

        const auto& check = checks[(std::size_t) rounds % checks.size()];
        for (const auto* message : { &checks[0], &check })
        {
            const auto delivered = pedal.deliveredCount();
            pedal.sendFromInput (0, message->first);
            ASSERT_TRUE (pedal.waitForDelivered (delivered + 1, 2000)) << "round " << rounds;
            pumpFor (5);

            if (link->IsConnected() != message->second.passes || link->getDeviceSwSvnNo() != message->second.firmware)
                failures.push_back ("round " + std::to_string (rounds) + ": after " + juce::String::toHexString (message->first.data(), (int) message->first.size()).toStdString()
                                    + " connected " + std::to_string (link->IsConnected()) + ", firmware " + std::to_string (link->getDeviceSwSvnNo()));
        }

        // The protocol goes before the link it sends through.
        protocol.reset();
        const auto teardownStart = Clock::now();
        link.reset();
        worstLinkTeardown = std::max (worstLinkTeardown, msSince (teardownStart));
        ++rounds;
    }

    // Every message that reached the pedal, on whichever port, is one of the
    // three the program sends, whole.
    long requests = 0, togglesReceived = 0, voxcardReceived = 0, foreign = 0;
    const auto received = pedal.received();
    for (const auto& r : received)
    {
        if (r.bytes == requestBytes)
            ++requests;
        else if (r.bytes == toggleBytes)
            ++togglesReceived;
        else if (std::find (voxcard.begin(), voxcard.end(), r.bytes) != voxcard.end())
            ++voxcardReceived;
        else
        {
            if (foreign++ < 3)
                ADD_FAILURE() << "torn or unknown message at the pedal: "
                              << juce::String::toHexString (r.bytes.data(), (int) r.bytes.size());
        }
    }

    EXPECT_EQ (foreign, 0);
    EXPECT_EQ (tally.wrongState.load(), 0) << "messages after which the link's state did not match them";
    for (const auto& f : failures)
        ADD_FAILURE() << f;
    EXPECT_LE (worstClose, closeLimitMs);
    EXPECT_EQ (tally.forcedStops.load(), 0) << "link threads that did not end by themselves";

    // The run must actually have exercised what it claims to.
    EXPECT_GE (rounds, 3);
    EXPECT_GT (voxcardReceived, 0);
    EXPECT_GT (togglesReceived, 0);
    EXPECT_GT (tally.hotPlugs.load(), 0);
    EXPECT_GT (tally.handledPassing.load(), 0);
    EXPECT_GT (tally.handled.load() - tally.handledPassing.load(), 0);

    std::printf ("stress: %ld rounds (link and protocol rebuilt), %ld protocol rebuilds within rounds, %ld closes during an upload (worst %.2f ms), "
                 "worst link teardown %.2f ms\n",
                 rounds, protocolRebuilds, closes, worstClose, worstLinkTeardown);
    std::printf ("stress: pedal received %zu messages: %ld version requests, %ld A/B toggles (%ld sent), %ld Voxcard messages (%zu per upload; %ld Upload calls)\n",
                 received.size(), requests, togglesReceived, toggles, voxcardReceived, voxcard.size(), uploadCalls);
    std::printf ("stress: link handled %ld messages (%ld passing), %ld stray messages sent, %ld hot-plugs, %ld pedal behaviour changes\n",
                 tally.handled.load(), tally.handledPassing.load(), tally.strays.load(), tally.hotPlugs.load(), tally.answerChanges.load());
}
