#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <numeric>
#include <vector>

#include "BasicSysexProtocolClass.h"
#include "LinkTestSupport.h"
#include "MidiInterfaceClass.h"
#include "RetrovanePresetClass.h"
#include "SimulatedPedal.h"

// Uploads through a device link connected to the simulated pedal: what goes
// out (message by message), the progress values announced, the four states
// of Upload, and how an exit request and destruction end the thread.
namespace
{
    using Bytes = std::vector<std::uint8_t>;
    using Clock = std::chrono::steady_clock;

    long long msSince (Clock::time_point start)
    {
        return std::chrono::duration_cast<std::chrono::milliseconds> (Clock::now() - start).count();
    }

    // A Voxcard-like message of the given length: F0 00 20 1F 00 67 02,
    // filler, F7.
    Bytes message (std::size_t length)
    {
        Bytes m { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x67, 0x02 };
        m.resize (length - 1, 0x11);
        m.push_back (0xf7);
        return m;
    }

    Bytes concatenate (const std::vector<Bytes>& parts)
    {
        Bytes all;
        for (const auto& p : parts)
            all.insert (all.end(), p.begin(), p.end());
        return all;
    }

    // A product definition around an image the test supplies.
    struct TestPreset : PresetBaseClass
    {
        explicit TestPreset (Bytes bytes) : PresetBaseClass ("Test", "Test", 1), image (std::move (bytes))
        {
            // The definition reads the model id from byte 5, so keep room for
            // it even when the image itself is shorter.
            storage = image;
            storage.resize (std::max<std::size_t> (storage.size(), 8), 0);
            setImage (storage.data(), image.size());
        }

        Bytes image, storage;
    };

    // Records each announced progress value, whether it came with the
    // message-manager lock held, and from which broadcaster.
    struct ProgressLog : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster* source) override
        {
            auto* progress = dynamic_cast<ProgressClass*> (source);
            std::lock_guard<std::mutex> l (lock);
            values.push_back (progress != nullptr ? progress->getProgress() : -1.0);
            allLocked = allLocked && juce::MessageManager::existsAndIsLockedByCurrentThread();
            lastSource = source;
        }

        std::vector<double> get() const
        {
            std::lock_guard<std::mutex> l (lock);
            return values;
        }

        mutable std::mutex lock;
        std::vector<double> values;
        bool allLocked = true;
        juce::ChangeBroadcaster* lastSource = nullptr;
    };

    // Holds the thread before the upload (to place an exit request ahead of
    // the first loop test) or after it (inside the stretch where the last
    // progress is stored and the thread has not yet ended).
    struct HeldProtocol : BasicSysexProtocolClass
    {
        HeldProtocol (InterfaceBaseClass* link, PresetBaseClass* preset, bool holdBefore, bool holdAfter)
            : BasicSysexProtocolClass (link, preset), before (holdBefore), after (holdAfter) {}

        ~HeldProtocol() override
        {
            release.signal();
            stopThread (2000);
        }

        void run() override
        {
            if (before)
                release.wait (2000);

            BasicSysexProtocolClass::run();
            finished.signal();

            if (after)
                release.wait (2000);
        }

        const bool before, after;
        juce::WaitableEvent release { true }, finished { true };
    };

    struct UploadTest : ::testing::Test
    {
        SimulatedPedal pedal;
        std::unique_ptr<MidiInterfaceClass> link;
        std::size_t mark = 0;

        void SetUp() override
        {
            pedal.setPorts (1, 1);
            pedal.setPedalPorts (0, 0);
            pedal.setModel (103, 2000);
            link = std::make_unique<MidiInterfaceClass> (true, true, pedal.borrow());
            unsigned char ids[] { 103, 0 };
            ASSERT_TRUE (link->findDeviceThread (ids));
            ASSERT_TRUE (pumpUntil ([&] { return link->IsConnected(); }, 3000));
            pumpFor (20);
            mark = pedal.receivedCount();
        }

        void TearDown() override { link.reset(); }

        // What the pedal received since the link found it: the upload only.
        std::vector<Bytes> uploaded() const
        {
            std::vector<Bytes> got;
            const auto all = pedal.received();
            for (std::size_t i = mark; i < all.size(); ++i)
                got.push_back (all[i].bytes);
            return got;
        }

        static bool ends (juce::Thread& t, int timeoutMs = 2000)
        {
            return pumpUntil ([&] { return ! t.isThreadRunning(); }, timeoutMs);
        }
    };
}

TEST_F (UploadTest, BuiltInVoxcardGoesInOneTxWithOneAnnouncement)
{
    RetrovanePresetClass preset;
    ProgressLog log;
    BasicSysexProtocolClass protocol (link.get(), &preset);
    protocol.addChangeListener (&log);

    protocol.Upload();
    ASSERT_TRUE (ends (protocol));

    const Bytes image (preset.getCodePtr(), preset.getCodePtr() + preset.getSize());
    ASSERT_EQ (image.size(), 456u);
    EXPECT_EQ (uploaded(), std::vector<Bytes> { image });
    EXPECT_EQ (log.get(), std::vector<double> { 1.0 });
    EXPECT_TRUE (log.allLocked);
    EXPECT_EQ (log.lastSource, static_cast<juce::ChangeBroadcaster*> (&protocol));
    EXPECT_EQ (protocol.getProgress(), ProtocolBaseClass::Done);
}

// Images of several messages: one Tx per message, exactly its bytes, and a
// progress announcement only where the rounded share of bytes changes.
TEST_F (UploadTest, EachMessageGoesOutWholeAndProgressFollowsBytesSent)
{
    struct Row { const char* name; std::vector<std::size_t> lengths; std::vector<double> announced; };
    const Row rows[] {
        { "100, 200, 156 of 456",      { 100, 200, 156 }, { 0.22, 0.66, 1.00 } },
        { "454 then 2: 1.00 at once",  { 454, 2 },        { 1.00 } },
        { "a single 8-byte message",   { 8 },             { 1.00 } },
        { "eight messages of 57",      { 57, 57, 57, 57, 57, 57, 57, 57 },
                                       { 0.12, 0.25, 0.38, 0.5, 0.62, 0.75, 0.88, 1.0 } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        mark = pedal.receivedCount();

        std::vector<Bytes> messages;
        for (auto n : row.lengths)
            messages.push_back (message (n));

        TestPreset preset (concatenate (messages));
        ProgressLog log;
        BasicSysexProtocolClass protocol (link.get(), &preset);
        protocol.addChangeListener (&log);

        protocol.Upload();
        ASSERT_TRUE (ends (protocol));

        EXPECT_EQ (uploaded(), messages);
        EXPECT_EQ (log.get(), row.announced);
        EXPECT_TRUE (log.allLocked);
    }
}

TEST_F (UploadTest, UploadWhileSendingChangesNothing)
{
    const std::vector<Bytes> messages { message (100), message (200), message (156) };
    TestPreset preset (concatenate (messages));
    ProgressLog log;
    BasicSysexProtocolClass protocol (link.get(), &preset);
    protocol.addChangeListener (&log);

    {
        // The message thread is busy: the upload stops at its first
        // announcement, still sending.
        protocol.Upload();
        ASSERT_TRUE (pedal.waitForReceived (mark + 1, 2000));
        protocol.Upload();
        protocol.Upload();
        EXPECT_TRUE (protocol.isThreadRunning());
    }

    ASSERT_TRUE (ends (protocol));
    EXPECT_EQ (uploaded(), messages);
    EXPECT_EQ (log.get(), (std::vector<double> { 0.22, 0.66, 1.00 }));
}

TEST_F (UploadTest, UploadWhileFinishingResetsProgressAndSendsNothingMore)
{
    const std::vector<Bytes> messages { message (100), message (200), message (156) };
    TestPreset preset (concatenate (messages));
    ProgressLog log;
    HeldProtocol protocol (link.get(), &preset, false, true);
    protocol.addChangeListener (&log);

    protocol.Upload();
    ASSERT_TRUE (pumpUntil ([&] { return protocol.finished.wait (0); }, 2000));
    ASSERT_TRUE (protocol.isThreadRunning());

    protocol.Upload();
    EXPECT_EQ (protocol.getProgress(), 0.0);
    protocol.Upload();      // already reset: nothing

    protocol.release.signal();
    ASSERT_TRUE (ends (protocol));

    EXPECT_EQ (uploaded(), messages);
    EXPECT_EQ (log.get(), (std::vector<double> { 0.22, 0.66, 1.00, 0.0 }));
}

TEST_F (UploadTest, UploadAfterTheEndSendsTheWholeImageAgain)
{
    const std::vector<Bytes> messages { message (100), message (200), message (156) };
    TestPreset preset (concatenate (messages));
    ProgressLog log;
    BasicSysexProtocolClass protocol (link.get(), &preset);
    protocol.addChangeListener (&log);

    protocol.Upload();
    ASSERT_TRUE (ends (protocol));
    protocol.Upload();
    ASSERT_TRUE (ends (protocol));

    EXPECT_EQ (uploaded(), (std::vector<Bytes> { messages[0], messages[1], messages[2],
                                                 messages[0], messages[1], messages[2] }));
    EXPECT_EQ (log.get(), (std::vector<double> { 0.22, 0.66, 1.00, 0.0, 0.22, 0.66, 1.00 }));
}

TEST_F (UploadTest, ExitRequestBeforeTheFirstLoopTestSendsNothing)
{
    TestPreset preset (message (456));
    ProgressLog log;
    HeldProtocol protocol (link.get(), &preset, true, false);
    protocol.addChangeListener (&log);

    protocol.Upload();
    protocol.signalThreadShouldExit();
    protocol.release.signal();
    ASSERT_TRUE (ends (protocol));

    EXPECT_TRUE (uploaded().empty());
    EXPECT_TRUE (log.get().empty());
    EXPECT_EQ (protocol.getProgress(), 0.0);
}

// The close button: on the message thread, holding the message-manager
// lock, it asks the thread to exit and waits up to 5000 ms. The thread,
// waiting for that lock to announce its first value, gives up at once.
TEST_F (UploadTest, CloseDuringAnUploadReturnsLongBeforeItsTimeOut)
{
    const std::vector<Bytes> messages { message (100), message (200), message (156) };
    TestPreset preset (concatenate (messages));
    ProgressLog log;
    BasicSysexProtocolClass protocol (link.get(), &preset);
    protocol.addChangeListener (&log);

    {
        const juce::MessageManagerLock heldByTheMessageThread;
        protocol.Upload();
        ASSERT_TRUE (pedal.waitForReceived (mark + 1, 2000));
        juce::Thread::sleep (20);

        // Well before the time-out, with a wide margin for a loaded machine;
        // a thread that kept waiting for the lock would use all of it.
        const auto start = Clock::now();
        protocol.signalThreadShouldExit();
        EXPECT_TRUE (protocol.waitForThreadToExit (5000));
        EXPECT_LT (msSince (start), 2500);
    }

    pumpFor (30);
    EXPECT_EQ (uploaded(), std::vector<Bytes> { messages[0] });
    EXPECT_TRUE (log.get().empty()) << "the announcement that needed the lock is dropped";
    EXPECT_EQ (protocol.getProgress(), 0.22) << "the value itself is kept";
}

TEST_F (UploadTest, LinkWithoutAnOutputStillEndsAtDone)
{
    // A link whose search never started has no output: Tx sends nothing.
    MidiInterfaceClass unconnected (true, true, pedal.borrow());
    const std::vector<Bytes> messages { message (100), message (200), message (156) };
    TestPreset preset (concatenate (messages));
    ProgressLog log;
    BasicSysexProtocolClass protocol (&unconnected, &preset);
    protocol.addChangeListener (&log);

    protocol.Upload();
    ASSERT_TRUE (ends (protocol));

    EXPECT_TRUE (uploaded().empty());
    EXPECT_EQ (log.get(), (std::vector<double> { 0.22, 0.66, 1.00 }));
    EXPECT_EQ (protocol.getProgress(), ProtocolBaseClass::Done);
}

TEST_F (UploadTest, DestroyingTheProtocolStopsItsThreadFirst)
{
    const std::vector<Bytes> messages { message (100), message (200), message (156) };
    TestPreset preset (concatenate (messages));
    auto protocol = std::make_unique<BasicSysexProtocolClass> (link.get(), &preset);

    // Not pumping: the thread is stopped at its first announcement.
    protocol->Upload();
    ASSERT_TRUE (pedal.waitForReceived (mark + 1, 2000));

    // The thread ends by itself, inside the 2000 ms after which the
    // destructor would end it by force.
    const auto start = Clock::now();
    protocol.reset();
    EXPECT_LT (msSince (start), 1000);

    pumpFor (30);
    EXPECT_EQ (uploaded(), std::vector<Bytes> { messages[0] });
}

// An image that breaks the rule (anything but F0 where a message must
// begin, or nothing at all) is refused: the thread sends nothing more and
// ends at once, the progress stays below 1.00, and Upload can start again.
TEST_F (UploadTest, MalformedImageIsRefusedAndTheThreadEnds)
{
    const auto first = message (100);
    const auto second = message (50);

    struct Row { const char* name; Bytes image; std::vector<Bytes> sent; std::vector<double> announced; };
    const Row rows[] {
        { "empty image",                   {},                                          {},        {} },
        { "first byte not F0",             concatenate ({ Bytes { 0x00 }, first }),     {},        {} },
        { "a stray byte after the last F7", concatenate ({ first, Bytes { 0x00 } }),   { first }, { 0.99 } },
        { "a stray byte between messages", concatenate ({ first, Bytes { 0x7f }, second }), { first }, { 0.66 } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        mark = pedal.receivedCount();
        TestPreset preset (row.image);
        ProgressLog log;
        BasicSysexProtocolClass protocol (link.get(), &preset);
        protocol.addChangeListener (&log);

        protocol.Upload();
        ASSERT_TRUE (ends (protocol, 1000));
        EXPECT_EQ (uploaded(), row.sent);
        EXPECT_EQ (log.get(), row.announced);
        EXPECT_LT (protocol.getProgress(), ProtocolBaseClass::Done);

        // Another try runs the same course again.
        protocol.Upload();
        ASSERT_TRUE (ends (protocol, 1000));
        auto twice = row.sent;
        twice.insert (twice.end(), row.sent.begin(), row.sent.end());
        EXPECT_EQ (uploaded(), twice);
    }
}
