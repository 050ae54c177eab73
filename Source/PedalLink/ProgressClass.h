#pragma once

#include <atomic>
#include <juce_events/juce_events.h>

// A progress value from 0 to 1 in whole hundredths. Each change of the
// rounded value is announced once, synchronously, on the thread that made it,
// while that thread holds the message-manager lock; listeners may read
// getProgress and use components inside the callback. The broadcaster passed
// to the listeners is this object.
class ProgressClass : public juce::ChangeBroadcaster
{
public:
    ProgressClass() = default;
    ~ProgressClass() override = default;

    double getProgress() const noexcept { return progress.load(); }

    // Rounds to hundredths, halves to even (0.125 -> 0.12, 0.375 -> 0.38).
    // The value is stored before the lock is taken. On a juce::Thread that
    // has been asked to exit, the wait for the lock is given up and the
    // announcement dropped, so a caller waiting for that thread on the
    // message thread is never held up by it.
    void setProgress (double value);

private:
    // Written by one thread at a time; atomic so a reader on another thread
    // never sees a torn value.
    std::atomic<double> progress { 0.0 };

    JUCE_DECLARE_NON_COPYABLE (ProgressClass)
};
