#include "HelpTexts.h"

const juce::String Branninstructions (
    "Voxcard Upload procedure \n"
    "\n"
    "All you need is a PC or Mac with a USB port and access to the Internet.\n"
    "\n"
    "1. Connect the pedal to your computer, using the provided USB cable.\n"
    "\n"
    "2. Click the 'Upload' button.\n"
    "\n"
    "3. You can use the A/B button to toggle between the two latest Voxcards you have been using in your pedal.\n"
    "\n");

// The blanks are part of the text: they centre each line in the window. The
// address line is assembled from the one named constant, so the address is
// spelled in one place only.
const juce::String BrannUpdateSwInstructions =
    juce::String ("\n"
                  "  The current firmware in your Guitar FX pedal is out of date\n"
                  "         and should be updated with the newest version.      \n"
                  "\n"
                  "                Please visit the Korvane website          \n"
                  "                to obtain the newest version for free.         \n"
                  "\n")
    + juce::String::repeatedString (" ", 25) + makerWebAddress + juce::String::repeatedString (" ", 19) + "\n";

const char* const revisionLinePrefix = "\nThis Voxcard was created using ZRP application: R";
