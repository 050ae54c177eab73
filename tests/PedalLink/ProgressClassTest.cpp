/*
 * Checks ProgressClass, a change broadcaster holding a progress value: setProgress rounds the
 * value to hundredths, halves to the even hundredth, and calls its listeners at once, and only
 * when the rounded value changes. The second test sets the value from a worker thread and checks
 * that the single callback ran on that thread while it held the message-manager lock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "LinkTestSupport.h"
#include "ProgressClass.h"

// Progress values are kept in whole hundredths, halves going to the even
// hundredth, and only a change of the rounded value is announced.
TEST (ProgressClass, RoundsToEvenHundredthsAndAnnouncesOnlyChanges)
{
    // before holds values set ahead of attaching the listener, so a row can start from a value
    // other than 0.
    struct Row { const char* name; std::vector<double> before; double value; double stored; bool announced; };

    const Row rows[] {
        { "0.125 goes down to the even 0.12",    {},       0.125,         0.12, true  },
        { "0.375 goes up to the even 0.38",      {},       0.375,         0.38, true  },
        { "300 of 456 bytes",                    {},       300.0 / 456.0, 0.66, true  },
        { "454 of 456 bytes rounds to 1.00",     {},       454.0 / 456.0, 1.00, true  },
        { "0.004 from the starting 0",           {},       0.004,         0.00, false },
        { "0 from the starting 0",               {},       0.0,           0.00, false },
        { "0.1249 after 0.12",                   { 0.12 }, 0.1249,        0.12, false },
        { "0.125 after 0.12, the same rounded",  { 0.12 }, 0.125,         0.12, false },
        { "back to 0 after 1.00",                { 1.0 },  0.0,           0.00, true  },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // A fresh object per row, so each row starts from the stored 0 unless before says
        // otherwise.
        ProgressClass progress;

        for (auto v : row.before)
            progress.setProgress (v);

        // Records the value read back inside each callback and whether every call came from this
        // broadcaster.
        struct Seen : juce::ChangeListener
        {
            explicit Seen (ProgressClass& p) : progress (p) {}

            void changeListenerCallback (juce::ChangeBroadcaster* source) override
            {
                values.push_back (progress.getProgress());
                fromProgress = fromProgress && source == &progress;
            }

            ProgressClass& progress;
            std::vector<double> values;
            bool fromProgress = true;
        } seen (progress);

        progress.addChangeListener (&seen);
        progress.setProgress (row.value);

        EXPECT_EQ (progress.getProgress(), row.stored);
        // ASSERT rather than EXPECT, so values[0] below is read only when exactly one call
        // arrived.
        ASSERT_EQ (seen.values.size(), row.announced ? 1u : 0u) << "announced synchronously, once";
        if (row.announced)
        {
            EXPECT_EQ (seen.values[0], row.stored);
        }
        EXPECT_TRUE (seen.fromProgress);

        // Nothing is left pending for the message loop either.
        pumpFor (10);
        // After pumping, the count is unchanged, so no later asynchronous callback was queued.
        EXPECT_EQ (seen.values.size(), row.announced ? 1u : 0u);

        progress.removeChangeListener (&seen);
    }
}

// The Protocol Thread sets the progress: the listeners are called on that
// thread, inside the message-manager lock it has taken for them, so they may
// use components. The test pumps the message loop, which grants the lock.
TEST (ProgressClass, AnnouncesOnTheSettingThreadWhileItHoldsTheMessageManagerLock)
{
    ProgressClass progress;

    struct Seen : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override
        {
            onThread = juce::Thread::getCurrentThread();
            locked = juce::MessageManager::existsAndIsLockedByCurrentThread();
            ++calls;
        }

        // Atomic because the callback writes these on the worker while the test thread reads them.
        std::atomic<juce::Thread*> onThread { nullptr };
        std::atomic<bool> locked { false };
        std::atomic<int> calls { 0 };
    } seen;

    struct Worker : juce::Thread
    {
        explicit Worker (ProgressClass& p) : juce::Thread ("Progress worker"), progress (p) {}
        void run() override { progress.setProgress (0.5); }
        ProgressClass& progress;
    } worker (progress);

    progress.addChangeListener (&seen);
    worker.startThread();
    // The loop is pumped while waiting, since the worker's setProgress needs the lock the loop
    // grants; the test fails if the worker is still running when the limit runs out.
    ASSERT_TRUE (pumpUntil ([&] { return ! worker.isThreadRunning(); }, 5000));

    EXPECT_EQ (seen.calls.load(), 1);
    EXPECT_EQ (seen.onThread.load(), &worker);
    EXPECT_TRUE (seen.locked.load());
    EXPECT_EQ (progress.getProgress(), 0.5);

    progress.removeChangeListener (&seen);
}
