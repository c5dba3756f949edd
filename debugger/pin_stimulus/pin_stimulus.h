// The pin stimulus of the simulation: a compiled .PIN file that ties the PC
// keyboard and other pins to the simulated chip's input pins, the queue of
// key events from the GUI thread and the actions the run thread takes.
#pragma once

#include "pin_stimulus/pin_program.h"
#include "pin_stimulus/pin_simulation_host.h"
#include "pin_stimulus/sim_key_ring.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace debugger {

// Modifier keys held with a queued key.
enum SimKeyModifier : unsigned { kSimKeyShift = 1, kSimKeyControl = 2 };

class PinStimulus {
public:
    explicit PinStimulus(PinSimulationHost& host) : host_(host) {}

    // Compiles the program's .PIN file when it exists.
    void LoadPinFile(std::string_view programPath);
    void ReadPinFile(std::string_view path);
    // Compiles .PIN text; messages go to the application's message box.
    void CompilePinText(std::string_view text);
    bool Compiled() const { return compiled_.load(std::memory_order_acquire); }

    // GUI thread: the key handlers of the source view ask first; true when
    // the key was taken. `flags` is the high word of the key message
    // (bit 14 previous state, bit 15 released).
    bool QueueSimKeyEvent(std::uint32_t keyCode, std::uint32_t flags, unsigned modifiers);

    // Run thread.
    bool SimKeyEventPending() const { return ring_.Pending(); }
    void ApplySimKeyEvent();
    void ReleaseSimKeys();
    void InitPinStates();
    void PinInputsChanged(std::uint32_t firstPin, std::uint32_t mask);
    void PortInputChanged(std::uint32_t port, std::uint32_t mask);

    const PinProgram& Program() const { return program_; }
    const std::vector<std::uint32_t>& HeldKeys() const { return heldKeys_; }

private:
    bool CompileEntry(int number, std::string_view pin, std::string_view source,
                      std::string_view condition);
    void RunAction(std::uint32_t position);
    void RunActions(const std::vector<std::uint32_t>& positions);
    void ResolvePin(std::uint32_t header);
    std::uint32_t PinConditionState(std::uint32_t attribute) const;

    PinSimulationHost& host_;
    PinProgram program_;
    SimKeyRing ring_;
    std::vector<std::uint32_t> heldKeys_;
    // Set after each compiled entry; read by the GUI thread's key queue.
    std::atomic<bool> compiled_ = false;
    // 1 pressed, 2 released.
    std::uint32_t keyState_ = 0;
    // 1 high, 2 low, 0 neither.
    std::uint32_t pinState_ = 0;
};

} // namespace debugger
