#include "MidiPortLayer.h"

#if JUCE_LINUX
 #include <alsa/asoundlib.h>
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

    class SystemInput final : public MidiPortLayer::Input
    {
    public:
        explicit SystemInput (std::unique_ptr<juce::MidiInput> p) : port (std::move (p)) {}

        void start() override  { port->start(); }
        void stop() override   { port->stop(); }

    private:
        std::unique_ptr<juce::MidiInput> port;
    };

    class SystemMidiPorts final : public MidiPortLayer
    {
    public:
        SystemMidiPorts()
        {
           #if JUCE_LINUX
            snd_lib_error_set_handler (alsaErrorHandler);
           #endif
        }

        juce::StringArray refreshOutputs() override
        {
            outputs = juce::MidiOutput::getAvailableDevices();
            return namesOf (outputs);
        }

        juce::StringArray refreshInputs() override
        {
            inputs = juce::MidiInput::getAvailableDevices();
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

            auto port = juce::MidiInput::openDevice (inputs.getReference (index).identifier, callback);

            if (port == nullptr)
                return {};

            return std::make_unique<SystemInput> (std::move (port));
        }

    private:
        juce::Array<juce::MidiDeviceInfo> outputs;
        juce::Array<juce::MidiDeviceInfo> inputs;
    };
}

std::unique_ptr<MidiPortLayer> createSystemMidiPorts()
{
    return std::make_unique<SystemMidiPorts>();
}
