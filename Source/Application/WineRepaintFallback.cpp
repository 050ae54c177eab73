#include "WineRepaintFallback.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_WINDOWS
 #include <windows.h>
#endif

namespace fluxwright
{

#if JUCE_WINDOWS

bool isRunningUnderWine()
{
    auto* ntdll = GetModuleHandleW (L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress (ntdll, "wine_get_version") != nullptr;
}

namespace
{

// Why the fallback is tied to Wine rather than to a vertical blank that is
// seen not to arrive: on real Windows the program must behave exactly as JUCE
// makes it behave, and a check for Wine guarantees that, whereas a watchdog
// on the vertical blank could also fire on Windows (a monitor switched off,
// a remote session) and change the painting there. Wine 8.0 never delivers a
// vertical blank, so under Wine there is nothing to wait for. Should a later
// Wine deliver it, flushing from the timer stays harmless: a window with no
// pending repaints is left alone.
class PendingRepaintFlusher final : private juce::Timer,
                                    public juce::DeletedAtShutdown
{
public:
    static constexpr int intervalMs = 16; // about one display frame

    PendingRepaintFlusher()  { startTimer (intervalMs); }
    ~PendingRepaintFlusher() override { stopTimer(); instance = nullptr; }

    static PendingRepaintFlusher* instance;

private:
    void timerCallback() override
    {
        auto& desktop = juce::Desktop::getInstance();

        // Flushing a window may dispatch messages that delete windows, so the
        // list is taken first and each window is checked before its turn.
        juce::Array<juce::Component::SafePointer<juce::Component>> windows;
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            windows.add (desktop.getComponent (i));

        for (auto& window : windows)
            if (window != nullptr)
                if (auto* peer = window->getPeer())
                    peer->performAnyPendingRepaintsNow();
    }

    JUCE_DECLARE_NON_COPYABLE (PendingRepaintFlusher)
};

PendingRepaintFlusher* PendingRepaintFlusher::instance = nullptr;

} // namespace

bool installWineRepaintFallback()
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (PendingRepaintFlusher::instance == nullptr && isRunningUnderWine())
        PendingRepaintFlusher::instance = new PendingRepaintFlusher();

    return PendingRepaintFlusher::instance != nullptr;
}

#else

bool isRunningUnderWine()          { return false; }
bool installWineRepaintFallback()  { return false; }

#endif

} // namespace fluxwright
