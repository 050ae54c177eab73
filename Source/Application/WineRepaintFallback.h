#pragma once

// Painting under Wine.
//
// On Windows, JUCE 7.0.5 does not paint a window as soon as a component asks
// for a repaint: it collects the dirty areas and hands them to Windows on the
// next display vertical blank, which a thread learns of from
// IDXGIOutput::WaitForVBlank. Wine 8.0 implements that call as a stub that
// always fails, so under Wine a window is painted once when it appears and
// then never again: clicks still arrive, but the picture stays frozen.
//
// installWineRepaintFallback() repairs this for a program that runs under
// Wine, and changes nothing on real Windows or on other systems.

namespace fluxwright
{

// True when the program runs under Wine: Wine's ntdll.dll exports
// wine_get_version, which no Windows release has. Always false when the
// program is not built for Windows.
bool isRunningUnderWine();

// Call once on the message thread after JUCE is initialised (for example at
// the start of JUCEApplication::initialise). Under Wine it starts a timer on
// the message thread that, about sixty times a second, hands every desktop
// window's pending repaints to the system, which is what the vertical blank
// would have done. A window that is not opaque (a drop shadow) is flushed
// only when its size changed, since JUCE repaints such a window whole
// whenever it is flushed, pending repaints or not. Elsewhere it does
// nothing. The timer is removed when JUCE shuts down. Returns true when the
// timer runs; later calls do not start a second one and return the same
// answer.
bool installWineRepaintFallback();

} // namespace fluxwright
