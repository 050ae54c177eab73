#include "MidiPortLayer.h"

#include <functional>

#if JUCE_LINUX
 #include <alsa/asoundlib.h>
 #include <unistd.h>
 #include <cerrno>
 #include <cstdarg>
 #include <cstdio>
 #include <cstring>
#endif

// The computer's MIDI ports, through JUCE. Each refresh keeps the device
// list it read, and a port is opened by the identifier of the device at the
// given position of that list.
namespace
{
   #if JUCE_LINUX
    // ALSA prints an error line to stderr each time a sequencer client fails
    // to open, and JUCE opens one per device enumeration. On a machine
    // without a sequencer that is every refresh; the program has no ports
    // there and nothing to say about it. Every other ALSA error is printed
    // as ALSA itself would.
    void alsaErrorHandler (const char* file, int line, const char* function, int err, const char* fmt, ...)
    {
        // ALSA passes the error number with either sign.
        const int error = err < 0 ? -err : err;
        const bool noSequencer = function != nullptr
                                  && std::strncmp (function, "snd_seq", 7) == 0
                                  && (error == ENOENT || error == ENODEV);
        if (noSequencer)
            return;

        std::fprintf (stderr, "ALSA lib %s:%i:(%s) ", file, line, function);
        va_list args;
        va_start (args, fmt);
        std::vfprintf (stderr, fmt, args);
        va_end (args);

        if (err != 0)
            std::fprintf (stderr, ": %s", snd_strerror (err));

        std::fputc ('\n', stderr);
    }
   #endif

    // Whether there can be any MIDI ports to list. On Linux JUCE's ports are
    // the ALSA sequencer's, which lives behind the device node /dev/snd/seq
    // (or /dev/aloadSEQ, whose opening loads the sequencer first). Where
    // neither node exists, listing the ports can only fail, and each list
    // JUCE makes would first read ALSA's configuration and try to open a
    // sequencer client: on a machine without a sequencer that was most of
    // what the search cost while it waits for ports to appear.
    bool portsCanExist()
    {
       #if JUCE_LINUX
        return access ("/dev/snd/seq", F_OK) == 0 || access ("/dev/aloadSEQ", F_OK) == 0;
       #else
        return true;
       #endif
    }

    juce::StringArray namesOf (const juce::Array<juce::MidiDeviceInfo>& devices)
    {
        juce::StringArray names;

        for (const auto& d : devices)
            names.add (d.name);

        return names;
    }

    class SystemOutput final : public MidiPortLayer::Output
    {
    public:
        explicit SystemOutput (std::unique_ptr<juce::MidiOutput> p) : port (std::move (p)) {}

        void sendMessageNow (const juce::MidiMessage& message) override  { port->sendMessageNow (message); }

    private:
        std::unique_ptr<juce::MidiOutput> port;
    };

    // Stands between JUCE and the link's callback, so that a port can stay
    // started after the link has let go of it: once cut off, nothing more
    // reaches the link through it, and a delivery in progress has ended.
    class CallbackGate final : public juce::MidiInputCallback
    {
    public:
        explicit CallbackGate (juce::MidiInputCallback* c) : target (c) {}

        void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override
        {
            const juce::ScopedLock sl (lock);

            if (target != nullptr)
                target->handleIncomingMidiMessage (source, message);
        }

        void cutOff()
        {
            const juce::ScopedLock sl (lock);
            target = nullptr;
        }

    private:
        juce::CriticalSection lock;
        juce::MidiInputCallback* target;
    };

    // An input JUCE has opened, with the gate its messages pass through. The
    // port always goes before its gate, so JUCE never delivers to a gate that
    // is gone.
    struct OpenInput
    {
        std::unique_ptr<CallbackGate> gate;
        std::unique_ptr<juce::MidiInput> port;

        void release()
        {
            port.reset();
            gate.reset();
        }
    };

    // JUCE's ALSA backend reads every input of the program on one shared
    // thread, which it asks to exit when the last started input stops and
    // starts again when an input starts. A start that comes while the thread
    // is still on its way out does not start it again, so the thread ends
    // and the newly opened input hears nothing; what arrives meanwhile is
    // delivered late, once a later input starts the thread anew, and it may
    // then reach the link while another output is open. The link closes one
    // input and opens the next many times a second, which is exactly that
    // pattern. So an input the link closes is cut off from the link but kept
    // started ("retired") until the next input has started, and the shared
    // thread never sees the count of started inputs fall to zero between
    // two probes.
    class SystemInput final : public MidiPortLayer::Input
    {
    public:
        SystemInput (OpenInput o, std::function<void (OpenInput)> r)
            : open (std::move (o)), retire (std::move (r)) {}

        ~SystemInput() override
        {
            open.gate->cutOff();
            retire (std::move (open));
        }

        void start() override;
        void stop() override   { open.port->stop(); }

        std::function<void()> onStarted;

    private:
        OpenInput open;
        std::function<void (OpenInput)> retire;
    };

    void SystemInput::start()
    {
        open.port->start();

        if (onStarted)
            onStarted();
    }

    class SystemMidiPorts final : public MidiPortLayer
    {
    public:
        SystemMidiPorts()
        {
           #if JUCE_LINUX
            snd_lib_error_set_handler (alsaErrorHandler);
           #endif
        }

        ~SystemMidiPorts() override  { retired.release(); }

        juce::StringArray refreshOutputs() override
        {
            outputs = portsCanExist() ? juce::MidiOutput::getAvailableDevices() : juce::Array<juce::MidiDeviceInfo>();
            return namesOf (outputs);
        }

        juce::StringArray refreshInputs() override
        {
            inputs = portsCanExist() ? juce::MidiInput::getAvailableDevices() : juce::Array<juce::MidiDeviceInfo>();
            return namesOf (inputs);
        }

        std::unique_ptr<Output> openOutput (int index) override
        {
            if (! juce::isPositiveAndBelow (index, outputs.size()))
                return {};

            auto port = juce::MidiOutput::openDevice (outputs.getReference (index).identifier);

            if (port == nullptr)
                return {};

            return std::make_unique<SystemOutput> (std::move (port));
        }

        std::unique_ptr<Input> openInput (int index, juce::MidiInputCallback* callback) override
        {
            if (! juce::isPositiveAndBelow (index, inputs.size()))
                return {};

            OpenInput opened;
            opened.gate = std::make_unique<CallbackGate> (callback);
            opened.port = juce::MidiInput::openDevice (inputs.getReference (index).identifier, opened.gate.get());

            if (opened.port == nullptr)
                return {};

            auto input = std::make_unique<SystemInput> (std::move (opened),
                                                        [this] (OpenInput closed)
                                                        {
                                                            retired.release();
                                                            retired = std::move (closed);
                                                        });
            input->onStarted = [this] { retired.release(); };
            return input;
        }

    private:
        // The input the link closed last, still started; it goes once the
        // next input has started, or with the ports themselves. The link
        // opens and closes inputs on one thread at a time, and the ports
        // outlive every input they opened.
        OpenInput retired;

        juce::Array<juce::MidiDeviceInfo> outputs;
        juce::Array<juce::MidiDeviceInfo> inputs;
    };
}

std::unique_ptr<MidiPortLayer> createSystemMidiPorts()
{
    return std::make_unique<SystemMidiPorts>();
}
