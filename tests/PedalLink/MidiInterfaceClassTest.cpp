#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "LinkTestSupport.h"
#include "MidiInterfaceClass.h"
#include "SimulatedPedal.h"

// The device link against a simulated pedal: the order of the search, the
// connection flags and change messages each incoming message leads to, and
// what happens to the ports when devices come and go.
namespace
{
    using Bytes = std::vector<std::uint8_t>;
    using Event = SimulatedPedal::PortEvent;
    using Clock = std::chrono::steady_clock;

    unsigned char delayIds[] { 103, 111, 113, 0 };
    unsigned char ownIdOnly[] { 103, 0 };

    // The delay pedal's version reply for firmware 1234 (lead byte 40 sets
    // the top bit of D2), and the same reply in the forms the link reads.
    const Bytes reply1234     { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x67, 0x04, 0x40, 0x52, 0x04, 0x00, 0x00, 0xf7 };
    const Bytes reply2000     { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x67, 0x04, 0x40, 0x50, 0x07, 0x00, 0x00, 0xf7 };
    const Bytes noteOn        { 0x90, 0x40, 0x7f };

    Bytes request (std::uint8_t id) { return { 0xf0, 0x00, 0x20, 0x1f, 0x00, id, 0x03, 0xf7 }; }

    long long msBetween (Clock::time_point a, Clock::time_point b)
    {
        return std::chrono::duration_cast<std::chrono::milliseconds> (b - a).count();
    }

    bool eventually (const std::function<bool()>& condition, int timeoutMs = 3000)
    {
        return pumpUntil (condition, timeoutMs);
    }

    struct LinkTest : ::testing::Test
    {
        // Declared first, so it goes after the link that uses it.
        SimulatedPedal pedal;
        ChangeCounter changes;
        std::unique_ptr<MidiInterfaceClass> link;

        void TearDown() override { link.reset(); }

        void start (unsigned char* ids = delayIds)
        {
            link = std::make_unique<MidiInterfaceClass> (true, true, pedal.borrow());
            link->addChangeListener (&changes);
            ASSERT_TRUE (link->findDeviceThread (ids));
        }

        void placePedal (int outputs, int inputs, int pedalOut, int pedalIn, std::uint8_t model = 103, std::int32_t firmware = 2000)
        {
            pedal.setPorts (outputs, inputs);
            pedal.setPedalPorts (pedalOut, pedalIn);
            pedal.setModel (model, firmware);
        }

        // Events after the first `from`, of one kind.
        std::vector<Event> eventsOf (Event::Kind kind, std::size_t from = 0) const
        {
            std::vector<Event> found;
            const auto all = pedal.portEvents();
            for (std::size_t i = from; i < all.size(); ++i)
                if (all[i].kind == kind)
                    found.push_back (all[i]);
            return found;
        }

        // Delivers a message from the device on the given input and lets the
        // change message it causes, if any, reach the listener.
        void arrive (int input, const Bytes& message)
        {
            const auto before = pedal.deliveredCount();
            pedal.sendFromInput (input, message);
            ASSERT_TRUE (pedal.waitForDelivered (before + 1, 2000));
            pumpFor (20);
        }
    };
}

TEST_F (LinkTest, ProbesEachOutputWithEveryInputThatOpensInOrderAndPausesAfterEach)
{
    // No pedal: the search cycles. Input 1 refuses to open and is skipped.
    pedal.setPorts (2, 3);
    pedal.setInputOpens (1, false);
    unsigned char ids[] { 103, 111, 0 };
    ASSERT_NO_FATAL_FAILURE (start (ids));

    struct Probe { int output; int input; std::uint8_t id; };
    const std::vector<Probe> cycle {
        { 0, 0, 103 }, { 0, 0, 111 }, { 0, 2, 103 }, { 0, 2, 111 },
        { 1, 0, 103 }, { 1, 0, 111 }, { 1, 2, 103 }, { 1, 2, 111 },
    };

    ASSERT_TRUE (pedal.waitForReceived (2 * cycle.size(), 5000));
    const auto got = pedal.received();

    for (std::size_t i = 0; i < 2 * cycle.size(); ++i)
    {
        const auto& want = cycle[i % cycle.size()];
        SCOPED_TRACE (i);
        EXPECT_EQ (got[i].output, want.output);
        EXPECT_EQ (got[i].openInput, want.input);
        EXPECT_EQ (got[i].bytes, request (want.id));
    }

    // Each set of requests is followed by the answer pause; the refused
    // input adds none.
    for (std::size_t i = 2; i < 2 * cycle.size(); i += 2)
        EXPECT_GE (msBetween (got[i - 2].time, got[i].time), 95) << i;

    EXPECT_FALSE (link->IsConnected());
    EXPECT_EQ (link->getDeviceSwSvnNo(), -1);
    EXPECT_EQ (changes.count.load(), 0);
}

TEST_F (LinkTest, PassRunsOnPastThePedalsInputAndLeavesTheLastInputOpen)
{
    // The pedal is on input 0 of two: the pass goes on to input 1, which is
    // the one left open, so a message from the device there disconnects.
    placePedal (1, 2, 0, 0, 103, 2000);
    ASSERT_NO_FATAL_FAILURE (start());

    ASSERT_TRUE (eventually ([&] { return changes.count.load() == 1 && pedal.openInputs() == std::vector<int> { 1 }; }));
    EXPECT_TRUE (link->IsConnected());
    EXPECT_EQ (link->getDeviceSwSvnNo(), 2000);
    EXPECT_EQ (changes.lastSource.load(), link.get());
    EXPECT_EQ (pedal.openOutputCount(), 1);

    // Keeps the search that follows the disconnection from finding the
    // pedal again before the test looks.
    pedal.setOutputOpens (0, false);
    arrive (1, noteOn);
    EXPECT_FALSE (link->IsConnected());
    EXPECT_EQ (link->getDeviceSwSvnNo(), -1);
    EXPECT_EQ (changes.count.load(), 2);
}

// Change messages by (message passes the version-reply test) x (connected)
// x (answered since the latest requests). Each row starts from a link that
// found the pedal on input 0 of two and then sent its requests to input 1,
// so it is connected with no answer since those requests; the rows' messages
// arrive on input 1, which stays open.
TEST_F (LinkTest, ChangeMessagesFollowTheTableOfStateAndMessage)
{
    struct Step { const Bytes* message; bool broadcast; bool connected; std::int32_t firmware; };
    struct Row { const char* name; std::vector<Step> steps; };

    const Row rows[] {
        { "pass while connected, not answered",
          { { &reply1234, true, true, 1234 } } },
        { "pass, then pass while connected and answered",
          { { &reply1234, true, true, 1234 }, { &reply2000, false, true, 2000 } } },
        { "fail while connected, not answered",
          { { &noteOn, true, false, -1 } } },
        { "fail, then pass while not connected, not answered",
          { { &noteOn, true, false, -1 }, { &reply1234, true, true, 1234 } } },
        { "fail, then fail while not connected, not answered",
          { { &noteOn, true, false, -1 }, { &noteOn, true, false, -1 } } },
        { "pass, fail while connected and answered, then pass while not connected, answered",
          { { &reply1234, true, true, 1234 }, { &noteOn, true, false, -1 }, { &reply2000, true, true, 2000 } } },
        { "pass, fail, then fail while not connected, answered",
          { { &reply1234, true, true, 1234 }, { &noteOn, true, false, -1 }, { &noteOn, true, false, -1 } } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        link.reset();
        SimulatedPedal rowPedal;
        rowPedal.setPorts (1, 2);
        rowPedal.setPedalPorts (0, 0);
        rowPedal.setModel (103, 777);
        ChangeCounter rowChanges;

        auto rowLink = std::make_unique<MidiInterfaceClass> (true, true, rowPedal.borrow());
        rowLink->addChangeListener (&rowChanges);
        ASSERT_TRUE (rowLink->findDeviceThread (ownIdOnly));

        // The request to input 1 is the second message; the link clears the
        // answered flag right after sending it.
        ASSERT_TRUE (rowPedal.waitForReceived (2, 3000));
        ASSERT_TRUE (eventually ([&] { return rowChanges.count.load() == 1; }));
        pumpFor (30);
        ASSERT_TRUE (rowLink->IsConnected());
        ASSERT_EQ (rowLink->getDeviceSwSvnNo(), 777);

        // Searches after a disconnecting step find no output to open, so they
        // leave input 1 open and the pedal unasked.
        rowPedal.setOutputOpens (0, false);

        int expectedChanges = 1;

        for (const auto& step : row.steps)
        {
            const auto before = rowPedal.deliveredCount();
            rowPedal.sendFromInput (1, *step.message);
            ASSERT_TRUE (rowPedal.waitForDelivered (before + 1, 2000));
            pumpFor (20);

            expectedChanges += step.broadcast ? 1 : 0;
            EXPECT_EQ (rowChanges.count.load(), expectedChanges);
            EXPECT_EQ (rowLink->IsConnected(), step.connected);
            EXPECT_EQ (rowLink->getDeviceSwSvnNo(), step.firmware);
        }

        rowLink.reset();
    }
}

// Which messages count as a version reply. Each row starts from a link that
// is connected to the delay pedal (firmware 2000, id 103 of 103/111/113) and
// has been answered, so a passing message sends no change message and a
// failing one sends one.
TEST_F (LinkTest, VersionReplyTestReadsHeaderModelIdAndLengthOnly)
{
    struct Row { const char* name; Bytes message; bool passes; std::int32_t firmware; };

    const Row rows[] {
        { "reply of 103",                  reply1234, true, 1234 },
        { "command byte 16, not examined", { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x67, 0x16, 0x40, 0x52, 0x04, 0x00, 0x00, 0xf7 }, true, 1234 },
        { "reply of 113, another listed id", { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x71, 0x04, 0x40, 0x52, 0x04, 0x00, 0x00, 0xf7 }, true, 1234 },
        { "12 bytes, nothing after byte 11 read", { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x67, 0x04, 0x70, 0x7f, 0x7f, 0x7f, 0x7f }, true, 0x7fffffff },
        { "negative number",               { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x67, 0x04, 0x78, 0x7e, 0x7f, 0x7f, 0x7f, 0xf7 }, true, -2 },
        { "model id 104, not listed",      { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x68, 0x04, 0x40, 0x52, 0x04, 0x00, 0x00, 0xf7 }, false, -1 },
        { "byte 4 not 00",                 { 0xf0, 0x00, 0x20, 0x1f, 0x01, 0x67, 0x04, 0x40, 0x52, 0x04, 0x00, 0x00, 0xf7 }, false, -1 },
        { "other maker",                   { 0xf0, 0x00, 0x20, 0x1e, 0x00, 0x67, 0x04, 0x40, 0x52, 0x04, 0x00, 0x00, 0xf7 }, false, -1 },
        { "11 bytes",                      { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x67, 0x04, 0x40, 0x52, 0x04, 0xf7 }, false, -1 },
        { "echo of a version request",     request (103), false, -1 },
        { "3-byte channel message",        noteOn, false, -1 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        link.reset();
        SimulatedPedal rowPedal;
        rowPedal.setPorts (1, 1);
        rowPedal.setPedalPorts (0, 0);
        rowPedal.setModel (103, 2000);
        rowPedal.setAnswerDelay (20);
        ChangeCounter rowChanges;

        auto rowLink = std::make_unique<MidiInterfaceClass> (true, true, rowPedal.borrow());
        rowLink->addChangeListener (&rowChanges);
        ASSERT_TRUE (rowLink->findDeviceThread (delayIds));
        ASSERT_TRUE (eventually ([&] { return rowChanges.count.load() == 1 && rowLink->IsConnected(); }));

        // A search after a failing message opens no output, so the pedal is
        // not asked again and input 0 stays open.
        rowPedal.setOutputOpens (0, false);

        const auto before = rowPedal.deliveredCount();
        rowPedal.sendFromInput (0, row.message);
        ASSERT_TRUE (rowPedal.waitForDelivered (before + 1, 2000));
        pumpFor (20);

        EXPECT_EQ (rowLink->IsConnected(), row.passes);
        EXPECT_EQ (rowLink->getDeviceSwSvnNo(), row.firmware);
        EXPECT_EQ (rowChanges.count.load(), row.passes ? 1 : 2);

        rowLink.reset();
    }
}

// What the pedal on the first pair answers to one set of requests for the
// delay build's ids, and what the link makes of it.
TEST_F (LinkTest, PedalAnswersDecideConnectionAndFirmware)
{
    using Answer = SimulatedPedal::Answer;
    struct Row
    {
        const char* name;
        Answer answer;
        std::uint8_t replyModel;
        std::vector<std::uint8_t> served;
        std::size_t deliveries;        // messages the pedal sends back to one set
        bool connected;
        std::int32_t firmware;
        bool broadcasts;
    };

    const Row rows[] {
        { "answers its own id",                Answer::versionReply, 103, { 103 },           1, true,  1861, true },
        { "answers as 113, a listed id",       Answer::versionReply, 113, { 113 },           1, true,  1861, true },
        { "answers all three, one broadcast",  Answer::versionReply, 103, { 103, 111, 113 }, 3, true,  1861, true },
        { "answers with id 104, not listed",   Answer::versionReply, 104, { 103 },           1, false, -1,   true },
        { "echoes every request",              Answer::echo,         103, {},                3, false, -1,   true },
        { "stays silent",                      Answer::silent,       103, {},                0, false, -1,   false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        link.reset();
        SimulatedPedal rowPedal;
        rowPedal.setPorts (1, 1);
        rowPedal.setPedalPorts (0, 0);
        rowPedal.setModel (row.replyModel, 1861);
        rowPedal.setServedIds (row.served);
        rowPedal.setAnswer (row.answer);
        rowPedal.setAnswerDelay (20);
        ChangeCounter rowChanges;

        auto rowLink = std::make_unique<MidiInterfaceClass> (true, true, rowPedal.borrow());
        rowLink->addChangeListener (&rowChanges);
        ASSERT_TRUE (rowLink->findDeviceThread (delayIds));

        ASSERT_TRUE (rowPedal.waitForReceived (3, 3000));
        ASSERT_TRUE (rowPedal.waitForDelivered (row.deliveries, 2000));
        pumpFor (40);

        EXPECT_EQ (rowLink->IsConnected(), row.connected);
        EXPECT_EQ (rowLink->getDeviceSwSvnNo(), row.firmware);
        EXPECT_EQ (rowChanges.count.load() > 0, row.broadcasts);

        // Several passing replies to one set of requests: only the first
        // one is announced.
        if (row.connected)
        {
            EXPECT_EQ (rowChanges.count.load(), 1);
        }

        rowLink.reset();
    }
}

// While connected, any device plugged in or removed changes a port count:
// the link drops the connection without a change message, closes both
// ports, and the next search turn opens output 0 again.
TEST_F (LinkTest, PortCountChangeWhileConnectedClosesBothPortsAndRestartsAtOutputZero)
{
    struct Row { const char* name; int outputs, inputs, newOutputs, newInputs; };
    const Row rows[] {
        { "a device plugged in",      2, 1, 3, 2 },
        { "an input device removed",  2, 2, 2, 1 },
        { "an output device removed", 3, 1, 2, 1 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        link.reset();
        SimulatedPedal rowPedal;
        rowPedal.setPorts (row.outputs, row.inputs);
        rowPedal.setPedalPorts (1, 0);
        rowPedal.setModel (103, 2000);
        ChangeCounter rowChanges;

        auto rowLink = std::make_unique<MidiInterfaceClass> (true, true, rowPedal.borrow());
        rowLink->addChangeListener (&rowChanges);
        ASSERT_TRUE (rowLink->findDeviceThread (ownIdOnly));
        ASSERT_TRUE (eventually ([&] { return rowChanges.count.load() == 1; }));

        // Let the pass end; while connected the ports stay as they are.
        ASSERT_TRUE (eventually ([&] {
            const auto ins = rowPedal.openInputs();
            return ins.size() == 1 && ins[0] == row.inputs - 1;
        }));
        pumpFor (30);
        const auto mark = rowPedal.portEvents().size();

        const auto changedAt = Clock::now();
        rowPedal.setPorts (row.newOutputs, row.newInputs);
        ASSERT_TRUE (eventually ([&] { return ! rowLink->IsConnected(); }));
        EXPECT_LT (msBetween (changedAt, Clock::now()), 300);

        ASSERT_TRUE (eventually ([&] { return rowPedal.portEvents().size() >= mark + 3; }));
        const auto after = rowPedal.portEvents();
        EXPECT_EQ (after[mark].kind, Event::closeInput);
        EXPECT_EQ (after[mark + 1].kind, Event::closeOutput);
        EXPECT_EQ (after[mark + 1].index, 1);
        EXPECT_EQ (after[mark + 2].kind, Event::openOutput);
        EXPECT_EQ (after[mark + 2].index, 0);
        EXPECT_EQ (rowChanges.count.load(), 1);

        rowLink.reset();
    }
}

TEST_F (LinkTest, SearchThatStoppedPastAShrunkenOutputListOpensNothingThenOutputZero)
{
    // No pedal; as the search opens output 2 of 5, three outputs vanish. That
    // turn's pass goes on with the old lists and leaves the index at 3; the
    // next turn finds 2 outputs, opens nothing, and the one after opens 0.
    pedal.setPorts (5, 1);
    std::atomic<bool> shrunk { false };
    pedal.setOutputOpenHook ([&] (int index) {
        if (index == 2 && ! shrunk.exchange (true))
            pedal.setPorts (2, 1);
    });
    ASSERT_NO_FATAL_FAILURE (start (ownIdOnly));

    ASSERT_TRUE (eventually ([&] { return eventsOf (Event::openOutput).size() >= 5; }));
    const auto opens = eventsOf (Event::openOutput);
    const std::vector<std::pair<int, bool>> expected { { 0, true }, { 1, true }, { 2, true }, { 3, false }, { 0, true } };

    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (opens[i].index, expected[i].first);
        EXPECT_EQ (opens[i].opened, expected[i].second);
    }
}

// With no output or no input, a turn opens nothing; as soon as one of each
// exists, the first turn opens output 0 and finds the pedal there.
TEST_F (LinkTest, NoPortsMeansNothingOpensUntilAPairAppears)
{
    struct Row { const char* name; int outputs, inputs; };
    const Row rows[] { { "no ports", 0, 0 }, { "only an input", 0, 1 }, { "only an output", 1, 0 } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        link.reset();
        SimulatedPedal rowPedal;
        rowPedal.setPorts (row.outputs, row.inputs);
        rowPedal.setPedalPorts (0, 0);
        rowPedal.setModel (103, 2000);
        ChangeCounter rowChanges;

        auto rowLink = std::make_unique<MidiInterfaceClass> (true, true, rowPedal.borrow());
        rowLink->addChangeListener (&rowChanges);
        ASSERT_TRUE (rowLink->findDeviceThread (ownIdOnly));
        pumpFor (100);

        EXPECT_TRUE (rowPedal.portEvents().empty());
        EXPECT_EQ (rowPedal.receivedCount(), 0u);
        EXPECT_FALSE (rowLink->IsConnected());
        EXPECT_EQ (rowChanges.count.load(), 0);

        rowPedal.setPorts (1, 1);
        ASSERT_TRUE (eventually ([&] { return rowLink->IsConnected(); }));
        const auto events = rowPedal.portEvents();
        ASSERT_FALSE (events.empty());
        EXPECT_EQ (events[0].kind, Event::openOutput);
        EXPECT_EQ (events[0].index, 0);
        EXPECT_TRUE (events[0].opened);

        rowLink.reset();
    }
}

// The ids the search asks for: at most the first 20 of the list, in list
// order; an empty list sends nothing, yet still pauses after each input and
// never connects.
TEST_F (LinkTest, KnownIdListIsCutAtTwentyAndAnEmptyListStillPauses)
{
    std::vector<unsigned char> twentyFive;
    for (unsigned char id = 1; id <= 25; ++id)
        twentyFive.push_back (id);
    twentyFive.push_back (0);

    std::vector<unsigned char> empty { 0 };

    struct Row { const char* name; std::vector<unsigned char>* ids; std::size_t perInput; };
    const Row rows[] { { "25 ids", &twentyFive, 20 }, { "empty list", &empty, 0 } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        link.reset();
        SimulatedPedal rowPedal;
        rowPedal.setPorts (1, 1);
        rowPedal.setPedalPorts (0, 0);
        rowPedal.setAnswer (SimulatedPedal::Answer::silent);
        ChangeCounter rowChanges;

        auto rowLink = std::make_unique<MidiInterfaceClass> (true, true, rowPedal.borrow());
        rowLink->addChangeListener (&rowChanges);
        ASSERT_TRUE (rowLink->findDeviceThread (row.ids->data()));

        // Three input opens: two full pauses between them.
        ASSERT_TRUE (eventually ([&] {
            int n = 0;
            for (const auto& e : rowPedal.portEvents())
                n += e.kind == Event::openInput ? 1 : 0;
            return n >= 3;
        }));

        std::vector<Event> inputOpens;
        for (const auto& e : rowPedal.portEvents())
            if (e.kind == Event::openInput)
                inputOpens.push_back (e);

        EXPECT_GE (msBetween (inputOpens[0].time, inputOpens[1].time), 95);
        EXPECT_GE (msBetween (inputOpens[1].time, inputOpens[2].time), 95);

        // The sets before the first two pauses are complete by the third
        // open: each lists the ids in order.
        const auto got = rowPedal.received();
        ASSERT_GE (got.size(), 2 * row.perInput);
        for (std::size_t i = 0; i < 2 * row.perInput; ++i)
            EXPECT_EQ (got[i].bytes, request ((std::uint8_t) (i % row.perInput + 1))) << i;

        if (row.perInput == 0)
        {
            EXPECT_TRUE (got.empty());
            EXPECT_FALSE (rowLink->IsConnected());
            EXPECT_EQ (rowChanges.count.load(), 0);
        }

        rowLink.reset();
    }
}

TEST_F (LinkTest, RefusedStartsAndSendsWithoutAnOutput)
{
    placePedal (1, 1, 0, 0);

    // Tx before any output has opened sends nothing and returns 0.
    MidiInterfaceClass idle (true, true, pedal.borrow());
    auto toggle = request (103);
    EXPECT_EQ (idle.Tx (toggle.data(), toggle.size()), 0);

    // The search starts only with both flags, and only once.
    struct Row { bool enableA, enableB; };
    for (const auto& row : { Row { false, true }, Row { true, false }, Row { false, false } })
    {
        MidiInterfaceClass refused (row.enableA, row.enableB, pedal.borrow());
        EXPECT_FALSE (refused.findDeviceThread (delayIds));
        EXPECT_FALSE (refused.isThreadRunning());
    }

    ASSERT_NO_FATAL_FAILURE (start());
    EXPECT_FALSE (link->findDeviceThread (delayIds));
    ASSERT_TRUE (eventually ([&] { return link->IsConnected(); }));

    pumpFor (50);
    EXPECT_EQ (pedal.portEvents().size(), 2u) << "the refused links opened nothing, the second start added no search";
    EXPECT_EQ (pedal.received().size(), 3u);
    EXPECT_EQ (pedal.received().front().output, 0);
}

TEST_F (LinkTest, TxSendsTheGivenBytesWholeThroughTheOpenOutput)
{
    placePedal (1, 1, 0, 0);
    ASSERT_NO_FATAL_FAILURE (start (ownIdOnly));
    ASSERT_TRUE (eventually ([&] { return link->IsConnected(); }));

    const Bytes toggle { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x67, 0x16, 0xf7 };
    auto copy = toggle;
    EXPECT_EQ (link->Tx (copy.data(), copy.size()), 0);

    ASSERT_TRUE (pedal.waitForReceived (2, 1000));
    const auto got = pedal.received();
    EXPECT_EQ (got[1].bytes, toggle);
    EXPECT_EQ (got[1].output, 0);
    EXPECT_TRUE (link->IsConnected()) << "a toggle is not answered";
}

// Destroying the link stops the search at the end of its turn and closes
// both ports before the link goes, whatever the thread is doing.
TEST_F (LinkTest, DestructionClosesBothPortsWhileProbingOrConnected)
{
    struct Row { const char* name; SimulatedPedal::Answer answer; bool waitForPassEnd; };
    const Row rows[] { { "probing three inputs", SimulatedPedal::Answer::silent, false },
                       { "connected, watching", SimulatedPedal::Answer::versionReply, true } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        link.reset();
        SimulatedPedal rowPedal;
        rowPedal.setPorts (1, 3);
        rowPedal.setPedalPorts (0, 0);
        rowPedal.setModel (103, 2000);
        rowPedal.setAnswer (row.answer);

        auto rowLink = std::make_unique<MidiInterfaceClass> (true, true, rowPedal.borrow());
        ASSERT_TRUE (rowLink->findDeviceThread (ownIdOnly));
        ASSERT_TRUE (rowPedal.waitForReceived (1, 2000));

        if (row.waitForPassEnd)
        {
            ASSERT_TRUE (rowPedal.waitForReceived (3, 2000));
            ASSERT_TRUE (eventually ([&] { return rowLink->IsConnected(); }));
            pumpFor (150);
        }

        const auto before = Clock::now();
        rowLink.reset();
        EXPECT_LT (msBetween (before, Clock::now()), 1000) << "a pass of three inputs lasts about 300 ms";

        EXPECT_EQ (rowPedal.openOutputCount(), 0);
        EXPECT_TRUE (rowPedal.openInputs().empty());

        // Nothing reaches the destroyed link any more.
        const auto delivered = rowPedal.deliveredCount();
        for (int input = 0; input < 3; ++input)
            rowPedal.sendFromInput (input, noteOn);
        pumpFor (30);
        EXPECT_EQ (rowPedal.deliveredCount(), delivered);
    }
}

// The output is used by three threads: the search replaces it every turn
// while other threads send through Tx. A send never meets a port that is
// being replaced or closed, and every message arrives whole.
TEST_F (LinkTest, TxFromOtherThreadsWhileTheSearchKeepsReplacingTheOutput)
{
    // No input opens, so every turn replaces the output and pauses only
    // briefly.
    pedal.setPorts (3, 1);
    pedal.setInputOpens (0, false);
    ASSERT_NO_FATAL_FAILURE (start (ownIdOnly));

    const Bytes toggle { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x67, 0x16, 0xf7 };
    std::atomic<bool> stop { false };
    std::atomic<int> sent { 0 };

    auto sender = [&] {
        auto copy = toggle;
        while (! stop.load())
        {
            link->Tx (copy.data(), copy.size());
            ++sent;
        }
    };

    std::thread a (sender), b (sender);
    ASSERT_TRUE (eventually ([&] { return eventsOf (Event::openOutput).size() >= 30; }, 5000));
    stop = true;
    a.join();
    b.join();

    const auto got = pedal.received();
    EXPECT_GT (got.size(), 0u);
    EXPECT_LE (got.size(), (std::size_t) sent.load());

    for (const auto& r : got)
    {
        EXPECT_EQ (r.bytes, toggle);
        EXPECT_TRUE (r.output >= 0 && r.output < 3);
    }

    EXPECT_LE (pedal.openOutputCount(), 1);
}
