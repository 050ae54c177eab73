/*
 * Tests SimulatedPedalScript: how fromArguments turns "--pedal-..." arguments into fields, falling
 * back to defaults, how present decides from elapsed milliseconds, and reportLine's hex text. Each
 * parsing case lists the arguments together with every field value expected afterwards.
 */
#include <gtest/gtest.h>

#include "SimulatedPedalScript.h"

// The test build's arguments for its simulated pedal.
TEST (SimulatedPedalScript, ReadsItsArgumentsAndLeavesOthersAlone)
{
    struct Case
    {
        const char* what;
        juce::StringArray arguments;
        // The "none" case gives the defaults: model -1, firmware 0, appears 0, vanishes -1, send
        // delay 0 and an empty report path.
        int modelId; std::int32_t firmware; int appears, vanishes, sendDelay; const char* report;
        // Empty by default, so only the "all" case has to give it.
        const char* pluggedWhile = "";
    };

    // "others ignored" shows that only the exact "--pedal-firmware=" prefix is read. In "not
    // numbers", an empty value, letters, a decimal and a value too big for 32 bits all leave the
    // default. "extremes" writes the lowest 32-bit value as -2147483647 - 1 because 2147483648
    // does not fit an int.
    const Case cases[] = {
        { "none",            {},                                                   -1,   0,    0,   -1,   0, "" },
        { "all",             { "--pedal-model=111", "--pedal-firmware=-1", "--pedal-appears-ms=1500",
                               "--pedal-vanishes-ms=4000", "--pedal-send-delay-ms=600", "--pedal-report=/tmp/r.txt",
                               "--pedal-plugged-while=/tmp/plugged" },
                                                                                   111, -1, 1500, 4000, 600, "/tmp/r.txt", "/tmp/plugged" },
        { "others ignored",  { "-psn_0", "--pedal-modelx=5", "pedal-model=7", "--pedal-firmware=1275" },
                                                                                   -1, 1275,  0,   -1,   0, "" },
        { "not numbers",     { "--pedal-model=abc", "--pedal-firmware=", "--pedal-appears-ms=1.5",
                               "--pedal-firmware=99999999999" },                   -1,   0,    0,   -1,   0, "" },
        { "extremes",        { "--pedal-firmware=-2147483648" },                   -1, -2147483647 - 1, 0, -1, 0, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto s = SimulatedPedalScript::fromArguments (c.arguments);
        EXPECT_EQ (s.modelId, c.modelId);
        EXPECT_EQ (s.firmwareNumber, c.firmware);
        EXPECT_EQ (s.appearsMs, c.appears);
        EXPECT_EQ (s.vanishesMs, c.vanishes);
        EXPECT_EQ (s.sendDelayMs, c.sendDelay);
        EXPECT_EQ (s.reportPath, juce::String (c.report));
        EXPECT_EQ (s.pluggedWhilePath, juce::String (c.pluggedWhile));
    }
}

TEST (SimulatedPedalScript, PresentBetweenAppearingAndVanishing)
{
    SimulatedPedalScript s;
    s.appearsMs = 100;
    s.vanishesMs = 300;

    struct Case { std::int64_t elapsed; bool present; };
    // The window is half-open: with appearing at 100 and vanishing at 300, 99 is absent, 100 and
    // 299 are present, and 300 is absent again.
    for (auto c : { Case { 0, false }, Case { 99, false }, Case { 100, true }, Case { 299, true }, Case { 300, false } })
        EXPECT_EQ (s.present (c.elapsed), c.present) << c.elapsed;

    // A vanishing time of -1 means the pedal never goes away.
    s.vanishesMs = -1;
    EXPECT_TRUE (s.present (1000000));
}

TEST (SimulatedPedalScript, ReportLineIsUpperCaseHexWithBlanks)
{
    const std::uint8_t toggle[] = { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x67, 0x16, 0xf7 };
    EXPECT_EQ (reportLine (toggle, 8), "F0 00 20 1F 00 67 16 F7");
    // A length of zero gives an empty string with no stray blank.
    EXPECT_EQ (reportLine (toggle, 0), "");
}
