#pragma once

// Input that waits in Xlib's queue.
//
// On Linux, JUCE 7.0.5 reads the X server's events when its connection's
// socket becomes readable. Any call that waits for the server's reply on the
// message thread outside that handler (every tooltip window asks where the
// pointer is several times a second, a repaint waits for the server to take
// its picture) also reads the events that arrived meanwhile, and Xlib keeps
// them in its own queue. The socket is then quiet, so JUCE does not look
// again until something else arrives from the server: a click that lands
// just then is handed to the program only when the pointer next moves. On a
// busy machine that happens now and then, and a click on a close button
// that nobody follows with a move of the pointer is never seen at all.
//
// installPendingXEventsWatch() lets JUCE's own handler of that socket run a
// few times a second as well, which hands such events on at once and
// otherwise only finds the queue empty. Elsewhere it does nothing.

namespace fluxwright
{

// How often the queue is looked at: a click held in it waits at most this
// long, which nobody notices, and the check costs almost nothing.
constexpr int pendingXEventsWatchIntervalMs = 50;

// Call once on the message thread after JUCE is initialised (for example at
// the start of JUCEApplication::initialise; the connection to the X server
// may open later, with the first window). On Linux it starts a timer on the
// message thread, removed when JUCE shuts down; elsewhere it does nothing.
// Returns true when the timer runs; later calls do not start a second one.
bool installPendingXEventsWatch();

} // namespace fluxwright
