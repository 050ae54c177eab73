#include "ProgressClass.h"

#include <cmath>

void ProgressClass::setProgress (double value)
{
    // nearbyint rounds halfway cases to even in the default rounding mode.
    const double rounded = std::nearbyint (value * 100.0) / 100.0;

    if (rounded == progress.load())
        return;

    progress.store (rounded);

    // Null on the message thread, where taking the lock never waits.
    const juce::MessageManagerLock lock (juce::Thread::getCurrentThread());

    if (lock.lockWasGained())
        sendSynchronousChangeMessage();
}
