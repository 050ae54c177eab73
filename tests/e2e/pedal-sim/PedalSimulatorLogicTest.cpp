/*
 * Unit tests for the simulator's logic that needs no sequencer: SysexCollector,
 * checkMessageFromProgram, makeVersionReply and makeVoxcardMessage. Each test walks a table of
 * cases under SCOPED_TRACE, so a failure names its case. The version reply test reads the reply
 * back with PedalMessages' own isVersionReply and readFirmwareNumber. The Voxcard test unpacks
 * what makeVoxcardMessage packed, so packing is checked in both directions.
 */
#include "PedalMessages.h"
#include "PedalReplies.h"
#include "SysexCollector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using PedalSim::Bytes;

namespace
{
    // One stretch of input as the sequencer hands it over.
    struct Input
    {
        // Chooses the collector entry: true feeds addSysexData, false addOtherMessage.
        bool sysex;
        Bytes bytes;
    };

    struct CollectorCase
    {
        const char* what;
        std::vector<Input> inputs;
        std::vector<Bytes> messages;       // what must come out whole
        std::vector<std::string> errors;   // a phrase of each error, in order
    };

    Input sx (Bytes b) { return { true, std::move (b) }; }
    Input other (Bytes b) { return { false, std::move (b) }; }

    // Eight-byte messages for model 0x67: a version request (command 03) and an A/B toggle
    // (command 16), the two short commands checkMessageFromProgram accepts.
    const Bytes request { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x67, 0x03, 0xf7 };
    const Bytes toggle  { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x67, 0x16, 0xf7 };
}

TEST (SysexCollector, PutsWholeMessagesTogetherAndNamesEverythingElse)
{
    // In the status-byte case the 90 ends the open message, so the 40 after it counts as outside
    // any message.
    const std::vector<CollectorCase> cases {
        { "one event, one message", { sx (request) }, { request }, {} },
        { "one message cut into three events",
          { sx ({ 0xf0, 0x00, 0x20 }), sx ({ 0x1f, 0x00, 0x67, 0x16 }), sx ({ 0xf7 }) }, { toggle }, {} },
        { "two messages in one event",
          { sx ({ 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x67, 0x03, 0xf7, 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x67, 0x16, 0xf7 }) },
          { request, toggle }, {} },
        { "a message cut off by the next one",
          { sx ({ 0xf0, 0x00, 0x20 }), sx (toggle) }, { toggle }, { "a new F0 arrived after 3 bytes" } },
        { "data without a start", { sx ({ 0x1f, 0x00, 0xf7 }) }, {},
          { "byte 1F arrived outside", "byte 00 arrived outside", "byte F7 arrived outside" } },
        { "a status byte inside a message", { sx ({ 0xf0, 0x00, 0x90, 0x40 }) }, {},
          { "status byte 90 arrived inside", "byte 40 arrived outside" } },
        { "a channel message on its own", { other ({ 0x90, 0x3c, 0x40 }) }, {},
          { "not a System Exclusive message: 90 3C 40" } },
        { "a channel message in the middle of a SysEx", { sx ({ 0xf0, 0x00 }), other ({ 0xb0, 0x07, 0x10 }), sx ({ 0x20, 0xf7 }) }, {},
          { "a message of another kind arrived after 2 bytes", "not a System Exclusive message: B0 07 10",
            "byte 20 arrived outside", "byte F7 arrived outside" } },
        { "a message that never ends", { sx ({ 0xf0, 0x00, 0x20, 0x1f }) }, {},
          { "nothing more arrived after 4 bytes of an unfinished message: F0 00 20 1F" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::vector<Bytes> messages;
        std::vector<std::string> errors;
        PedalSim::SysexCollector collector ([&] (const Bytes& m) { messages.push_back (m); },
                                            [&] (const std::string& e) { errors.push_back (e); });

        for (const auto& p : c.inputs)
        {
            if (p.sysex)
                collector.addSysexData (p.bytes.data(), p.bytes.size());
            else
                collector.addOtherMessage (p.bytes.data(), p.bytes.size());
        }
        // finish is what reports a message still open when input stops, as in the last case.
        collector.finish();

        EXPECT_EQ (messages, c.messages);
        // ASSERT, not EXPECT, so the loop below never indexes past the end of c.errors.
        ASSERT_EQ (errors.size(), c.errors.size());
        for (std::size_t i = 0; i < errors.size(); ++i)
            EXPECT_NE (errors[i].find (c.errors[i]), std::string::npos) << errors[i];
    }
}

TEST (PedalChecks, AcceptWhatTheProgramSendsAndRefuseEverythingElse)
{
    struct Case
    {
        const char* what;
        Bytes message;
        const char* problem;   // nullptr: the message is acceptable
    };

    // Model id 0x67 with the given total length; 456 and 548 are lengths whose payload packs
    // whole.
    auto voxcard = [] (int length) { return PedalSim::makeVoxcardMessage (0x67, length); };
    Bytes wrongByte4 = request;
    // Byte 4 is the last header byte, so changing it must fail the header check.
    wrongByte4[4] = 0x01;
    Bytes longRequest = request;
    // Inserting before F7 makes a nine-byte request that is still framed by F0 and F7.
    longRequest.insert (longRequest.end() - 1, 0x00);
    Bytes reply = PedalSim::makeVersionReply (0x67, 1234);
    Bytes strayLead = voxcard (456);
    // 456 gives 448 packed bytes; the extra byte makes 449, one past whole groups of 8.
    strayLead.insert (strayLead.end() - 1, 0x00);   // a lead byte with no data behind it

    const std::vector<Case> cases {
        { "version request", request, nullptr },
        { "A/B toggle", toggle, nullptr },
        { "delay Voxcard", voxcard (456), nullptr },
        { "vibrato Voxcard", voxcard (548), nullptr },
        { "seven bytes", Bytes (request.begin() + 1, request.end()), "too short" },
        { "byte 4 not 00", wrongByte4, "header" },
        { "version request of nine bytes", longRequest, "of 9 bytes instead of 8" },
        { "a version reply sent to the pedal", reply, "command 04 is not one" },
        { "Voxcard payload ending in a lone lead byte", strayLead, "not a packed payload" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto problem = PedalSim::checkMessageFromProgram (c.message);
        if (c.problem == nullptr)
            EXPECT_EQ (problem, "");
        else
            EXPECT_NE (problem.find (c.problem), std::string::npos) << problem;
    }
}

TEST (PedalReplies, VersionReplyCarriesTheFirmwareNumberPacked)
{
    struct Case
    {
        std::uint8_t id;
        std::int32_t firmware;
        Bytes wire;
    };

    // Traced for 1234 = 0x4D2: little-endian bytes D2 04 00 00; the lead byte 40 carries the top
    // bit of D2, which then travels as 52.
    const std::vector<Case> cases {
        { 0x68, 2000, { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x68, 0x04, 0x40, 0x50, 0x07, 0x00, 0x00, 0xf7 } },
        { 0x67, 1234, { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x67, 0x04, 0x40, 0x52, 0x04, 0x00, 0x00, 0xf7 } },
        { 0x67, -1,   { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x67, 0x04, 0x78, 0x7f, 0x7f, 0x7f, 0x7f, 0xf7 } },
        { 0x71, 0,    { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x71, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0xf7 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.firmware);
        const auto reply = PedalSim::makeVersionReply (c.id, c.firmware);
        EXPECT_EQ (reply, c.wire);
        // The program's own reading of the reply gives the number back.
        ASSERT_TRUE (PedalMessages::isVersionReply (reply.data(), (int) reply.size(), &c.id, 1));
        EXPECT_EQ (PedalMessages::readFirmwareNumber (reply.data()), c.firmware);
    }
}

TEST (PedalReplies, SyntheticVoxcardHasTheAskedLengthOrNone)
{
    // 452 leaves 444 packed bytes, 55 whole groups plus a short last group of a lead byte and
    // three data bytes.
    for (int length : { 452, 456, 548 })
    {
        SCOPED_TRACE (length);
        const auto m = PedalSim::makeVoxcardMessage (0x69, length);
        ASSERT_EQ ((int) m.size(), length);
        EXPECT_EQ (m[5], 0x69);
        EXPECT_EQ (m[6], 0x02);
        EXPECT_EQ (m.back(), 0xf7);
        // Everything between F0 and F7 must be a MIDI data byte, below 0x80.
        for (std::size_t i = 1; i + 1 < m.size(); ++i)
            ASSERT_LT (m[i], 0x80) << "byte " << i;

        // The payload unpacks to the pattern, so bit 7 really travelled packed.
        Bytes payload (m.size());
        // Byte 7 is where the packed payload starts and length - 8 is its size, with seven bytes
        // before it and F7 after.
        const int n = PedalMessages::unpack8x7 (payload.data(), m.data() + 7, length - 8);
        ASSERT_EQ (n, PedalMessages::unpackedLength (length - 8));
        for (int i = 0; i < n; ++i)
            ASSERT_EQ (payload[(std::size_t) i], (std::uint8_t) (i * 37 + 11)) << "payload byte " << i;
    }

    // 9 packed bytes would end in a lead byte without data.
    EXPECT_TRUE (PedalSim::makeVoxcardMessage (0x67, 17).empty());
    // 8 leaves no packed bytes at all.
    EXPECT_TRUE (PedalSim::makeVoxcardMessage (0x67, 8).empty());
}
