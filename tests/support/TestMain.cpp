#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// Tests run on the thread that initialised JUCE, which is therefore the
// message thread: a test may pump the loop with runDispatchLoopUntil.
//
// A test binary has no JUCEApplication. Naming a factory that returns no
// application makes JUCE install the X error handlers it otherwise installs
// only in a standalone program, so a window on a bare X server does not
// kill the process.
int main (int argc, char** argv)
{
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
