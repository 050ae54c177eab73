/*
 * Pins the help texts exactly: the procedure text and the revision-line prefix character for
 * character, the firmware-update text line by line with its padding blanks counted, and the maker
 * web address as a bare host under the reserved .example domain.
 */
#include "HelpTexts.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
    // Splits at every line break and keeps empty pieces, so "a\nb\n" gives "a", "b" and "".
    std::vector<std::string> splitAfterLineBreaks (const std::string& text)
    {
        std::vector<std::string> lines;
        std::string::size_type start = 0;
        for (auto end = text.find ('\n'); end != std::string::npos; end = text.find ('\n', start))
        {
            lines.push_back (text.substr (start, end - start));
            start = end + 1;
        }
        lines.push_back (text.substr (start));   // what follows the last line break
        return lines;
    }

    std::string blanks (std::size_t n) { return std::string (n, ' '); }
}

TEST (HelpTexts, ProcedureTextIsExact)
{
    // The title ends in a blank before its line breaks, and every paragraph, the last included,
    // ends with two breaks.
    const std::string expected =
        "Voxcard Upload procedure \n\n"
        "All you need is a PC or Mac with a USB port and access to the Internet.\n\n"
        "1. Connect the pedal to your computer, using the provided USB cable.\n\n"
        "2. Click the 'Upload' button.\n\n"
        "3. You can use the A/B button to toggle between the two latest Voxcards you have been using in your pedal.\n\n";

    EXPECT_EQ (Branninstructions.toStdString(), expected);
}

TEST (HelpTexts, RevisionLinePrefixIsExact)
{
    EXPECT_STREQ (revisionLinePrefix, "\nThis Voxcard was created using ZRP application: R");
}

// The firmware-update text, line by line, blanks counted.
TEST (HelpTexts, UpdateTextLinesWithTheirBlanks)
{
    struct Line { std::size_t before; std::string text; std::size_t after; };
    // Each row gives the blanks before the text, the text itself and the blanks after it; the
    // second row, for example, expects two blanks, the sentence and no trailing blanks.
    const std::vector<Line> table = {
        {  0, "",                                                            0 },
        {  2, "The current firmware in your Guitar FX pedal is out of date", 0 },
        {  9, "and should be updated with the newest version.",              6 },
        {  0, "",                                                            0 },
        { 16, "Please visit the Korvane website",                           10 },
        { 16, "to obtain the newest version for free.",                      9 },
        {  0, "",                                                            0 },
        { 25, makerWebAddress,                                              19 },
    };

    const auto lines = splitAfterLineBreaks (BrannUpdateSwInstructions.toStdString());

    // Eight lines, each ended by a line break: nothing may follow the last one.
    ASSERT_EQ (lines.size(), table.size() + 1);
    EXPECT_EQ (lines.back(), "");

    for (std::size_t i = 0; i < table.size(); ++i)
    {
        SCOPED_TRACE ("line " + std::to_string (i + 1));
        // blanks(n) pads exactly n spaces, so one extra or missing blank fails the line.
        EXPECT_EQ (lines[i], blanks (table[i].before) + table[i].text + blanks (table[i].after));
    }
}

// The address must be a bare host name that can belong to nobody: a name
// under the reserved .example domain, without scheme, path or blanks.
TEST (HelpTexts, WebAddressIsAHostUnderAReservedDomain)
{
    const juce::String host (makerWebAddress);
    const juce::String suffix (".example");

    EXPECT_TRUE (host.endsWith (suffix));
    // Rejects a host that is only ".example".
    EXPECT_GT (host.length(), suffix.length());
    EXPECT_TRUE (host.containsOnly ("abcdefghijklmnopqrstuvwxyz0123456789-."));
    // Rejects a leading dot and empty labels; containsOnly already excludes uppercase letters,
    // slashes and colons, so no scheme or path can pass.
    EXPECT_FALSE (host.startsWith (".") || host.contains (".."));
}
