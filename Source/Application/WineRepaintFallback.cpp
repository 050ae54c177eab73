#include "WineRepaintFallback.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_WINDOWS
 #include <windows.h>
#endif

#include <vector>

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
    struct SeenSize
    {
        juce::Component::SafePointer<juce::Component> window;
        juce::Rectangle<int> size;
    };

    std::vector<SeenSize> sizesSeen;

    juce::Rectangle<int> sizeSeenBefore (const juce::Component& window) const
    {
        for (auto& seen : sizesSeen)
            if (seen.window == &window)
                return seen.size;

        return {};
    }

    void timerCallback() override
    {
        auto& desktop = juce::Desktop::getInstance();

        // Flushing a window may dispatch messages that delete windows, so the
        // list is taken first and each window is checked before its turn.
        juce::Array<juce::Component::SafePointer<juce::Component>> windows;
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            windows.add (desktop.getComponent (i));

        std::vector<SeenSize> sizesNow;

        for (auto& window : windows)
        {
            if (window == nullptr)
                continue;

            // JUCE makes a window that is not opaque (each of the four
            // windows of a drop shadow, for instance) a layered window, and
            // for such a window performAnyPendingRepaintsNow() paints all of
            // it and hands it to the system every time, whether a repaint is
            // pending or not. Done on every tick for the main window's shadow
            // and, while the three tips show, their shadows too (sixteen
            // windows), that kept the message thread so busy on a slow
            // machine that Wine handed it the pointer's moves and clicks many
            // seconds late. Such a window is painted when it is shown, and
            // JUCE paints it at once when it is resized unless it was painted
            // a moment before; so it is flushed here only when its size
            // changed, which catches a resize that JUCE left pending. Its
            // position does not count: a shadow's picture depends on its size.
            if (! window->isOpaque())
            {
                const auto size = window->getBounds().withZeroOrigin();
                sizesNow.push_back ({ window, size });

                if (sizeSeenBefore (*window) == size)
                    continue;
            }

            if (auto* peer = window->getPeer())
                peer->performAnyPendingRepaintsNow();
        }

        sizesSeen = std::move (sizesNow);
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
