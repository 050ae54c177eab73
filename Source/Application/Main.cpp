#include "Application.h"

// The platform entry points. Each hands a new Application to JUCE, which
// owns it from then on and forms the command line itself.
static juce::JUCEApplicationBase* createApplication()
{
    return new Application();
}

#if JUCE_WINDOWS

int __stdcall WinMain (struct HINSTANCE__*, struct HINSTANCE__*, char*, int)
{
    juce::JUCEApplicationBase::createInstance = &createApplication;
    return juce::JUCEApplicationBase::main();
}

#else

// The Mac program's entry point, which also serves Linux.
int main (int argc, char* argv[])
{
    juce::JUCEApplicationBase::createInstance = &createApplication;
    return juce::JUCEApplicationBase::main (argc, (const char**) argv);
}

#endif
