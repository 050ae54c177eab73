#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>

#include "LinkTestSupport.h"
#include "PendingXEventsWatch.h"

namespace
{

struct ClickTarget : juce::Component
{
    int presses = 0;

    void mouseDown (const juce::MouseEvent&) override  { ++presses; }
    void paint (juce::Graphics& g) override            { g.fillAll (juce::Colours::grey); }
};

// A press and release of the left button at (x, y) of a window, sent by
// another client of the X server, as a pointer would have made them.
void sendClick (Display* display, Window window, int x, int y)
{
    for (auto type : { ButtonPress, ButtonRelease })
    {
        XEvent event {};
        event.xbutton.type = type;
        event.xbutton.display = display;
        event.xbutton.window = window;
        event.xbutton.root = DefaultRootWindow (display);
        event.xbutton.time = CurrentTime;
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.x_root = x;
        event.xbutton.y_root = y;
        event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        event.xbutton.button = Button1;
        event.xbutton.same_screen = True;
        XSendEvent (display, window, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
    }

    // When this returns, the server has put both events on the program's
    // connection, ahead of anything it answers from now on.
    XSync (display, False);
}

} // namespace

// A click that arrives while the program waits for an answer from the X
// server is read into Xlib's queue with that answer, and the connection's
// socket stays quiet afterwards. Here the answer is the pointer's position,
// which every tooltip window asks for several times a second. Without the
// watch the click is not handed on while nothing else arrives from the
// server; with it, it is.
TEST (PendingXEventsWatch, HandsOnAClickReadWhileWaitingForAnAnswer)
{
    ClickTarget target;
    target.setOpaque (true);
    target.setBounds (100, 100, 200, 100);
    target.addToDesktop (0);
    target.setVisible (true);
    pumpFor (500);   // mapped, painted, then idle

    auto* display = XOpenDisplay (nullptr);
    ASSERT_NE (display, nullptr);
    const auto window = (Window) (juce::pointer_sized_int) target.getPeer()->getNativeHandle();

    sendClick (display, window, 50, 50);
    juce::Desktop::getMousePosition();

    EXPECT_FALSE (pumpUntil ([&] { return target.presses > 0; }, 500))
        << "the click was handed on without the watch: JUCE no longer leaves "
           "events in Xlib's queue, and the watch may not be needed";

    ASSERT_TRUE (fluxwright::installPendingXEventsWatch());
    EXPECT_TRUE (pumpUntil ([&] { return target.presses > 0; }, 10 * fluxwright::pendingXEventsWatchIntervalMs + 1000));
    EXPECT_EQ (target.presses, 1);

    XCloseDisplay (display);
}
